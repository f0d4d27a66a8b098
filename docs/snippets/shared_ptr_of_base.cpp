// Owns employees through std::shared_ptrs to their base, which is allowed:
// each first owner is given a SalariedEmployee, and deletes one.
#include "employee.h"

#include <iostream>
#include <memory>

int main()
{
    {
        const std::shared_ptr<EmployeeBase> made = std::make_shared<SalariedEmployee>();
        const std::shared_ptr<EmployeeBase> given(new SalariedEmployee);
        std::cout << "-- the last owners go" << std::endl;
    }
    std::cout << "-- the employees are gone" << std::endl;
}
