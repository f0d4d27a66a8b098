// Does not compile: one employee moved into another through their base.
#include "employee.h"

#include <utility>

int main()
{
    SalariedEmployee first;
    SalariedEmployee second;
    EmployeeBase& target = first;
    EmployeeBase& source = second;
    target = std::move(source);
}
