// Does not compile: an employee that is only an EmployeeBase.
#include "employee.h"

int main()
{
    EmployeeBase employee;
}
