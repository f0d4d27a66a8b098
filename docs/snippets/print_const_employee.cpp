// Does not compile: a record printed from a const employee.
#include "employee.h"

int main()
{
    const SalariedEmployee employee;
    employee.printRecord();
}
