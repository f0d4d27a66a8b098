// Does not compile: a std::unique_ptr that would delete through the base.
#include "employee.h"

#include <memory>

int main()
{
    const std::unique_ptr<EmployeeBase> employee = std::make_unique<SalariedEmployee>();
}
