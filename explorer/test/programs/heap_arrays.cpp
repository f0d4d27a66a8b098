// new[] of a class with a destructor: the block begins with the count of
// its elements, which delete[] reads, and the array starts past it; the
// pointer moved into the middle of the array, and back.
#include <iostream>

struct Counted {
    int n = 0;
    ~Counted() { std::cout << "~" << n << std::endl; }
};

int main()
{
    Counted* many = new Counted[3];
    for (int i = 0; i < 3; ++i) {
        many[i].n = 10 * (i + 1);
    }
    ++many;
    std::cout << many->n << std::endl;
    --many;
    delete[] many;
}
