// The oracle's own test, laid out by hand as its faults go in by line: a heap
// object of two members with constructors, a pointer, a reference and a value.
#include <iostream>
// clang-format off
struct Part {
    explicit Part(int v) : value(v) {}
    int value;
};

struct Whole {
    Whole() : first(1), second(2) {}
    Part first;
    Part second;
};
// clang-format on
int main()
{
    int n = 3;
    int* p = &n;
    Whole* whole = new Whole();
    Part& second = whole->second;
    *p = second.value + n;
    std::cout << n << std::endl;
    delete whole;
}
