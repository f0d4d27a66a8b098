// Does not compile: one employee assigned to another through their base.
#include "employee.h"

int main()
{
    SalariedEmployee first;
    const SalariedEmployee second;
    EmployeeBase& target = first;
    const EmployeeBase& source = second;
    target = source;
}
