// A class with a raw new int[n] block and the copy the compiler writes:
// the copy shares the block, and a pointer dangles after delete[].
#include <iostream>

class Buffer {
public:
    explicit Buffer(int n) : size(n), data(new int[n]) { for (int i = 0; i < n; ++i) data[i] = i; }
    int size;
    int* data;
};

int main()
{
    Buffer first(4);
    Buffer second = first;
    second.data[0] = 42;
    std::cout << "first sees " << first.data[0] << std::endl;
    int* stale = first.data;
    delete[] first.data;
    std::cout << "freed" << std::endl;
    return stale == second.data ? 0 : 1;
}
