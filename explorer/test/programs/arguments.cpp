// main's parameters: how many arguments, and the program's name among them.
#include <iostream>

int main(int argc, char* argv[])
{
    const char* name = argv[0];
    std::cout << argc << " " << (name != nullptr) << std::endl;
}
