// A bat is a mammal and a winged animal, but one animal: Animal is a
// virtual base, laid out once, where the bat's vtable says.
#include <iostream>

struct Animal {
    virtual ~Animal() = default;
    int legs = 4;
};

struct Mammal : virtual Animal {
    int fur = 1;
};

struct Winged : virtual Animal {
    int wings = 2;
};

struct Bat final : Mammal, Winged {
    int sonar = 3;
};

int main()
{
    Bat bat;
    Animal* animal = &bat;
    std::cout << animal->legs << " legs" << std::endl;
}
