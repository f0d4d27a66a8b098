// How amounts held as float print with the stream's default formatting and
// with two decimals, and what a float cannot hold.
#include <iomanip>
#include <iostream>

int main()
{
    std::cout << 52000.0F << std::endl;
    std::cout << 1234567.0F << std::endl;
    std::cout << 16777217.0F << std::endl;
    std::cout << 0.0001F << std::endl;
    std::cout << 0.00001F << std::endl;
    std::cout << std::fixed << std::setprecision(2);
    std::cout << 1234567.0F << std::endl;
    std::cout << 16777217.0F << std::endl;
    std::cout << std::setprecision(10) << 0.1F << std::endl;
}
