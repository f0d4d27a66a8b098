// Copies a whole employee, by construction and by assignment. Neither is
// announced: the copy constructor and assignment are the compiler's own.
#include "employee.h"

#include <iostream>

int main()
{
    SalariedEmployee original;
    original.setEmployeeID("337");
    original.setName("Edda Quint");
    original.setAnnualSalary(52000.0F);

    std::cout << "-- copying" << std::endl;
    SalariedEmployee copy = original;
    copy.setName("Someone Else");
    copy.setAnnualSalary(13.0F);
    copy = original; // every member, annualSalary included
    copy.printRecord();
}
