// The program that 'exercises/run show 4' steps through: your files of this
// exercise, as they are now, with this main. Not one of the files to change.
#include "employee.h"
#include "hourly.h"

#include <memory>
#include <vector>

int main()
{
    std::vector<std::unique_ptr<EmployeeBase>> staff;
    staff.push_back(std::make_unique<SalariedEmployee>());
    staff.push_back(std::make_unique<HourlyEmployee>());
    staff.clear(); // each one deleted through a pointer to EmployeeBase
}
