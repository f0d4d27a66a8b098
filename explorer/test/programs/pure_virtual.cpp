// A base constructor that calls a pure virtual function through a helper:
// while the base part is built, the object is a Base, whose slot is empty.
#include <iostream>

class Base {
public:
    Base() { announce(); }
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    virtual void describe() const = 0;

private:
    void announce() const { describe(); }
};

class Derived final : public Base {
public:
    void describe() const override { std::cout << "Derived" << std::endl; }
};

int main()
{
    std::cout << "building" << std::endl;
    const Derived object;
    object.describe();
}
