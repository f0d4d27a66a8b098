// A model, not the employee: a base whose constructor makes a virtual call
// on the object it builds, and one on another object, already complete.
#include <iostream>

class Base {
public:
    Base() = default;
    explicit Base(const Base* finished)
    {
        describe();
        finished->describe();
    }
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    virtual void describe() const
    {
        std::cout << "Base::describe" << std::endl;
    }
};

class Derived final : public Base {
public:
    Derived() = default;
    explicit Derived(const Derived* finished)
        : Base(finished)
    {
    }

    void describe() const override
    {
        std::cout << "Derived::describe" << std::endl;
    }
};

int main()
{
    const Derived finished;
    const Derived building(&finished);
}
