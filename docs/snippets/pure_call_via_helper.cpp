// A model, not the employee: a base whose constructor calls its own pure
// virtual function through a helper, where neither compiler looks.
#include <iostream>

class Base {
public:
    Base()
    {
        start();
    }
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    virtual void describe() = 0;

private:
    void start()
    {
        describe();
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
