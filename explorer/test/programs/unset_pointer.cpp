// A pointer declared without a value, and given one two lines later: until
// then it holds whatever its memory held before, and points at nothing.
#include <iostream>

void leave()
{
    long leftover = 123456789;
    std::cout << "leftover " << leftover << std::endl;
}

void count()
{
    int total = 3;
    int* where;
    std::cout << "total is " << total << std::endl;
    where = &total;
    *where = 4;
    std::cout << "total is now " << total << std::endl;
}

int main()
{
    leave();
    count();
}
