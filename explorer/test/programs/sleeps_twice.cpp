// Sleeps twice, 1.2 s each, with a step between: the wall-clock limit of
// 2 s counts both stretches the program ran, not only the last.
#include <chrono>
#include <iostream>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    std::cout << "awake once" << std::endl;
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    std::cout << "awake twice" << std::endl;
}
