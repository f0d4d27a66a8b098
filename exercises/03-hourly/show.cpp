// The program that 'exercises/run show 3' steps through: your files of this
// exercise, as they are now, with this main. Not one of the files to change.
#include "hourly.h"

int main()
{
    HourlyEmployee hourly;
    hourly.setEmployeeID("338");
    hourly.setName("Ines Maro");
    hourly.setHoursWorked(37.5F);
    hourly.setHourlyRate(24.0F);
    EmployeeBase& employee = hourly;
    employee.printRecord();
}
