// The third member's constructor throws: the two built before it are
// destroyed as the exception leaves, and the fourth is never built.
#include <iostream>
#include <stdexcept>
#include <string>

struct Part {
    explicit Part(int k) : n(k)
    {
        if (k == 3) throw std::runtime_error("three");
    }
    ~Part() { std::cout << "~" << n << std::endl; }
    int n;
};

struct Machine {
    Machine() : a(1), b(2), c(3), label("never") {}
    Part a;
    Part b;
    Part c;
    std::string label;
};

int main()
{
    try {
        Machine m;
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
    }
}
