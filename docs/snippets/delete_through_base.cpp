// Does not compile: an employee deleted through a pointer to its base.
#include "employee.h"

int main()
{
    EmployeeBase* employee = new SalariedEmployee;
    delete employee;
}
