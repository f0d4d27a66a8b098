// Prints far more than a page should hold, in one loop that runs a
// library function for every line.
#include <iostream>
#include <string>

int main()
{
    const std::string line(1000, 'x');
    for (int i = 0; i < 2000; ++i) {
        std::cout << line << std::endl;
    }
}
