// Does not compile: a std::shared_ptr whose first owner is given a pointer
// to the base, which it would delete as a base.
#include "employee.h"

#include <memory>

int main()
{
    EmployeeBase* const employee = new SalariedEmployee;
    const std::shared_ptr<EmployeeBase> owner(employee);
}
