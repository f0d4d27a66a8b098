// An exception thrown two frames down, with an int* and an int** on the
// way, caught in main.
#include <iostream>
#include <stdexcept>

int checked(int* value)
{
    if (*value < 0) throw std::out_of_range("negative");
    return *value;
}

int readThrough(int** handle)
{
    int* inner = *handle;
    return checked(inner);
}

int main()
{
    int value = -4;
    int* pointer = &value;
    int** handle = &pointer;
    try {
        std::cout << readThrough(handle) << std::endl;
    } catch (const std::out_of_range& error) {
        std::cout << "caught " << error.what() << std::endl;
    }
    value = 7;
    std::cout << "now " << readThrough(handle) << std::endl;
}
