// A pure virtual function may have a body, which a derived class calls by
// name; a pure virtual destructor must have one, defined outside the class.
#include <iostream>

namespace {

class Base {
public:
    Base() = default;
    virtual ~Base() = 0;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    Base(Base&&) = delete;
    Base& operator=(Base&&) = delete;

    virtual void describe() const = 0;
};

Base::~Base()
{
    std::cout << "~Base, the pure destructor's body" << std::endl;
}

void Base::describe() const
{
    std::cout << "  what every kind says" << std::endl;
}

class Derived final : public Base {
public:
    void describe() const override
    {
        std::cout << "Derived:" << std::endl;
        Base::describe();
    }
};

} // namespace

int main()
{
    const Derived derived;
    derived.describe();
}
