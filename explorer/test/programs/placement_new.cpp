// A Gadget built by placement new in storage the program already holds, a
// buffer on the stack, and ended by calling its destructor: nothing is
// allocated, so nothing is deleted. The buffer then holds another.
#include <iostream>
#include <new>
#include <string>

struct Gadget {
    Gadget(int n, std::string s) : number(n), name(std::move(s)) {}
    ~Gadget() { std::cout << "gadget " << number << " gone" << std::endl; }
    int number = 0;
    std::string name;
};

int main()
{
    alignas(Gadget) unsigned char buffer[sizeof(Gadget)];
    Gadget* g = new (buffer) Gadget(7, "seven");
    std::cout << g->name << std::endl;
    g->~Gadget();
    g = new (buffer) Gadget(8, "eight");
    std::cout << g->number << std::endl;
    g->~Gadget();
    std::cout << "done" << std::endl;
}
