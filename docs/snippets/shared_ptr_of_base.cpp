// Owns an employee through a std::shared_ptr to its base, which is allowed:
// the control block that make_shared makes destroys a SalariedEmployee.
#include "employee.h"

#include <iostream>
#include <memory>

int main()
{
    {
        const std::shared_ptr<EmployeeBase> employee = std::make_shared<SalariedEmployee>();
        std::cout << "-- the last owner goes" << std::endl;
    }
    std::cout << "-- the employee is gone" << std::endl;
}
