/* The yardstick for salarydemo: the same ten lines, one write each, from a
   C program. */
#include <string.h>
#include <unistd.h>

int main(void)
{
    static const char* const lines[]
        = {"\n", "EmployeeBase's Constructor\n", "Salaried Employee's Constructor\n", "\n",
            "*** SALARIED EMPLOYEE RECORD ***\n", "\n", "Employee ID: 337\n", "Name: Edda Quint\n",
            "Annual Salary: $52000\n", "Gross Pay: $2000\n"};
    for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
        const size_t length = strlen(lines[i]);
        if (write(STDOUT_FILENO, lines[i], length) != (ssize_t)length) {
            return 1;
        }
    }
    return 0;
}
