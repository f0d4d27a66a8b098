// Sleeps for an hour, using no CPU time: only the wall-clock limit ends it.
#include <chrono>
#include <iostream>
#include <thread>

int main()
{
    std::cout << "going to sleep\n";
    std::this_thread::sleep_for(std::chrono::hours(1));
    std::cout << "awake\n";
}
