// A model, not the employee: a derived constructor passes its arguments on
// to its base's constructor, in its member initializer list.
#include <iostream>
#include <string>
#include <utility>

class Base {
public:
    explicit Base(std::string newName)
        : name(std::move(newName))
    {
        std::cout << "Base's Constructor, for " << name << std::endl;
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

protected:
    ~Base() = default;

    std::string name;
};

class Derived final : public Base {
public:
    Derived(std::string newName, float newSalary)
        : Base(std::move(newName))
        , annualSalary(newSalary)
    {
        std::cout << "Derived's Constructor, salary " << annualSalary << std::endl;
    }

private:
    float annualSalary;
};

int main()
{
    const Derived employee("Edda Quint", 52000.0F);
}
