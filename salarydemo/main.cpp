// Builds one salaried employee, fills in the record and prints it.
#include "employee.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Flushes standard output and, if any write to it failed, says so on
// standard error. Returns the exit status.
int reportWriteError()
{
    std::cout.flush();
    if (std::cout) {
        return EXIT_SUCCESS;
    }
    // Once the stream has failed it writes nothing more, so errno still
    // holds the failed write's error.
    const int error = errno;
    std::cerr << "salarydemo: write error";
    if (error != 0) {
        std::cerr << ": " << std::strerror(error);
    }
    std::cerr << std::endl;
    return EXIT_FAILURE;
}

} // namespace

int main()
{
    {
        SalariedEmployee employee;
        employee.setEmployeeID("337");
        employee.setName("Edda Quint");
        employee.setAnnualSalary(52000.0F);
        employee.printRecord();
    } // the employee is gone before the output is checked
    return reportWriteError();
}
