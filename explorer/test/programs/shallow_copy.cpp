// A class that owns an array but copies only the pointer to it: the copy and
// the original free the same block, and the C library aborts the program.
#include <iostream>

class Buffer {
public:
    explicit Buffer(int size) : data(new int[size]) {}
    ~Buffer() { delete[] data; }

private:
    int* data;
};

int main()
{
    Buffer first(4);
    std::cout << "first made\n";
    {
        Buffer second = first;
        std::cout << "second copied\n";
    }
    std::cout << "second gone\n";
}
