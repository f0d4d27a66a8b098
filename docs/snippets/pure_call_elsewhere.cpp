// A model, not the employee: a base that calls its own pure virtual
// functions in its member initializer list and in its destructor.
#include <iostream>

class Base {
public:
    Base()
        : width(measure())
    {
    }
    virtual ~Base()
    {
        describe();
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    virtual int measure() const = 0;
    virtual void describe() const = 0;

protected:
    int width;
};

class Derived final : public Base {
public:
    int measure() const override
    {
        return 3;
    }
    void describe() const override
    {
        std::cout << "Derived, " << width << " wide" << std::endl;
    }
};

int main()
{
    const Derived object;
    object.describe();
}
