// The program that 'exercises/run show 5' steps through: your files of this
// exercise, as they are now, with this main. Not one of the files to change.
#include "employee.h"
#include "hourly.h"

int main()
{
    const SalariedEmployee salaried;
    const HourlyEmployee hourly;
}
