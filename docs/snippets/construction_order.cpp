// A model with the employee's shape, not the employee itself: a base with
// two members, a derived class with one, and every part announcing itself.
#include <iostream>

struct Member {
    explicit Member(const char* memberName)
        : name(memberName)
    {
        std::cout << "  build " << name << std::endl;
    }
    ~Member()
    {
        std::cout << "  release " << name << std::endl;
    }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    const char* name;
};

struct Base {
    Base()
    {
        std::cout << "Base constructor body" << std::endl;
    }
    ~Base()
    {
        std::cout << "Base destructor body" << std::endl;
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    Member employeeID {"employeeID"};
    Member name {"name"};
};

struct Derived final : Base {
    Derived()
    {
        std::cout << "Derived constructor body" << std::endl;
    }
    ~Derived()
    {
        std::cout << "Derived destructor body" << std::endl;
    }
    Derived(const Derived&) = delete;
    Derived& operator=(const Derived&) = delete;

    Member annualSalary {"annualSalary"};
};

int main()
{
    {
        const Derived employee;
        std::cout << "-- in use" << std::endl;
    }
}
