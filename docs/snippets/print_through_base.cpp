// Prints the record through a reference to the base, as code written for
// every kind of employee would.
#include "employee.h"

namespace {

void printAnyRecord(EmployeeBase& employee)
{
    employee.printRecord();
}

} // namespace

int main()
{
    SalariedEmployee employee;
    employee.setEmployeeID("337");
    employee.setName("Edda Quint");
    employee.setAnnualSalary(52000.0F);
    printAnyRecord(employee);
}
