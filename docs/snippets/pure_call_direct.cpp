// A model, not the employee: a base whose constructor calls its own pure
// virtual function, written directly in the constructor's body.
#include <iostream>

class Base {
public:
    Base()
    {
        describe();
    }
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    virtual void describe() = 0;
};

class Derived final : public Base {
public:
    void describe() override
    {
        std::cout << "Derived::describe" << std::endl;
    }
};

int main()
{
    Derived object;
    object.describe();
}
