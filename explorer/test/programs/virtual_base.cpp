// A bat is a mammal and a winged animal, but one animal: Animal is a
// virtual base, laid out once, where the bat's vtable says.
#include <iostream>

struct Animal {
    virtual ~Animal() = default;
    virtual void speak() const { std::cout << "an animal" << std::endl; }
    int legs = 4;
};

struct Mammal : virtual Animal {
    void speak() const override { std::cout << "a mammal" << std::endl; }
    int fur = 1;
};

struct Winged : virtual Animal {
    int wings = 2;
};

struct Bat final : Mammal, Winged {
    void speak() const override { std::cout << "a bat" << std::endl; }
    int sonar = 3;
};

int main()
{
    Bat bat;
    Animal* animal = &bat;
    animal->speak();
    std::cout << animal->legs << " legs" << std::endl;
}
