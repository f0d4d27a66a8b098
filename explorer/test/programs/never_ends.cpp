// Never ends: the loop's condition never changes.
#include <iostream>

int main()
{
    int turns = 0;
    bool running = true;
    while (running) {
        ++turns;
    }
    std::cout << turns << std::endl;
}
