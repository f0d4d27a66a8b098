// Permissions packed in bit-fields, and an exception class of the
// program's own, thrown and caught by reference.
#include <iostream>
#include <stdexcept>

struct Permissions {
    unsigned read : 1;
    unsigned write : 1;
    unsigned level : 3;
};

class Denied : public std::runtime_error {
public:
    explicit Denied(int lvl) : std::runtime_error("denied"), level(lvl) {}
    int level;
};

void check(const Permissions& p)
{
    if (!p.write) throw Denied(static_cast<int>(p.level));
}

int main()
{
    Permissions p{1, 0, 5};
    try {
        check(p);
    } catch (const Denied& error) {
        std::cout << error.what() << " at level " << error.level << std::endl;
    }
}
