// A model with the employee's shape, not the employee itself: a base with
// three members and a protected destructor, a final derived class with one
// member, and every part announcing itself.
#include <iostream>

struct Member {
    explicit Member(const char* memberName)
        : name(memberName)
    {
        std::cout << "  build " << name << std::endl;
    }
    ~Member()
    {
        std::cout << "  destroy " << name << std::endl;
    }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    const char* name;
};

class Base {
public:
    Base()
    {
        std::cout << "Base constructor body" << std::endl;
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

protected:
    ~Base()
    {
        std::cout << "Base destructor body" << std::endl;
    }

private:
    Member employeeID {"employeeID"};
    Member name {"name"};
    Member grossPay {"grossPay"};
};

class Derived final : public Base {
public:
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

private:
    Member annualSalary {"annualSalary"};
};

int main()
{
    {
        const Derived employee;
        std::cout << "-- in use" << std::endl;
    }
}
