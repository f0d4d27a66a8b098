// A model, not the employee: a base whose constructor and destructor make a
// virtual call, and a derived class that overrides it.
#include <iostream>

class Base {
public:
    Base()
    {
        describe();
    }
    virtual ~Base()
    {
        describe();
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    virtual void describe()
    {
        std::cout << "Base::describe" << std::endl;
    }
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
