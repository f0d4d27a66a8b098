#include "cout_capture.h"
#include "employee.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string constructorTrace = "\n"
                                     "EmployeeBase's Constructor\n"
                                     "Salaried Employee's Constructor\n";

// The record block as printRecord writes it.
std::string record(const std::string& id, const std::string& name, const std::string& salary,
    const std::string& pay)
{
    return "\n"
           "*** SALARIED EMPLOYEE RECORD ***\n"
           "\n"
           "Employee ID: "
        + id + "\nName: " + name + "\nAnnual Salary: $" + salary + "\nGross Pay: $" + pay + "\n";
}

struct SalaryCase {
    const char* name;
    float salary;
    const char* salaryText;
    const char* payText;
    float pay;
};

// Names the case in failure messages and --gtest_list_tests, not as a dump
// of its bytes.
void PrintTo(const SalaryCase& c, std::ostream* os)
{
    *os << "salary " << c.salaryText;
}

class SalaryTest : public testing::TestWithParam<SalaryCase> { };

// Guards the pay rule and the stream's default number format for both amounts.
TEST_P(SalaryTest, PrintsItAndPay)
{
    const SalaryCase& c = GetParam();
    const CoutCapture capture;
    SalariedEmployee employee;
    employee.setEmployeeID("337");
    employee.setName("Edda Quint");
    employee.setAnnualSalary(c.salary);
    employee.printRecord();

    EXPECT_EQ(
        capture.text(), constructorTrace + record("337", "Edda Quint", c.salaryText, c.payText));
    EXPECT_EQ(employee.calculateGrossPay(), c.pay);
}

INSTANTIATE_TEST_SUITE_P(, SalaryTest,
    testing::Values(SalaryCase {"Whole", 52000.0F, "52000", "2000", 2000.0F},
        SalaryCase {"Zero", 0.0F, "0", "0", 0.0F}, SalaryCase {"Half", 13.0F, "13", "0.5", 0.5F},
        SalaryCase {"SixDigits", 100.0F, "100", "3.84615", 100.0F / 26.0F},
        SalaryCase {"Exponent", 1000000.0F, "1e+06", "38461.5", 1000000.0F / 26.0F},
        SalaryCase {"Negative", -2600.0F, "-2600", "-100", -100.0F}),
    [](const testing::TestParamInfo<SalaryCase>& testCase) { return testCase.param.name; });

// Guards that gross pay is the float nearest a twenty-sixth of the salary,
// not a value rounded twice or through a truncated constant.
TEST(SalariedEmployeeTest, PayRoundsOnce)
{
    const CoutCapture capture;
    SalariedEmployee employee;
    for (float salary = 0.01F; salary < 1.0e9F; salary *= 1.0137F) {
        employee.setAnnualSalary(salary);
        const auto exact = static_cast<double>(salary) / 26.0;
        ASSERT_EQ(employee.calculateGrossPay(), static_cast<float>(exact)) << "salary " << salary;
    }
}

// Guards that fields never set print as nothing after their labels.
TEST(SalariedEmployeeTest, PrintsNeverSet)
{
    const CoutCapture capture;
    SalariedEmployee employee;
    employee.printRecord();

    EXPECT_EQ(capture.text(), constructorTrace + record("", "", "0", "0"));
}

// Guards that each print writes the whole block and works the pay out anew.
TEST(SalariedEmployeeTest, ReprintsNewPay)
{
    const CoutCapture capture;
    SalariedEmployee employee;
    employee.setEmployeeID("42");
    employee.setName("Ada");
    employee.setAnnualSalary(52000.0F);
    employee.printRecord();
    employee.printRecord();
    employee.setAnnualSalary(13.0F);
    employee.printRecord();

    EXPECT_EQ(capture.text(),
        constructorTrace + record("42", "Ada", "52000", "2000")
            + record("42", "Ada", "52000", "2000") + record("42", "Ada", "13", "0.5"));
}

// Guards that the record prints the same through the base, by virtual dispatch.
TEST(SalariedEmployeeTest, PrintsViaBase)
{
    const CoutCapture capture;
    SalariedEmployee employee;
    EmployeeBase& base = employee;
    base.setEmployeeID("337");
    base.setName("Edda Quint");
    employee.setAnnualSalary(52000.0F);
    base.printRecord();

    EXPECT_EQ(capture.text(), constructorTrace + record("337", "Edda Quint", "52000", "2000"));
}

// Guards that every line, the empty ones too, is flushed on its own and
// that nothing is left unflushed.
TEST(SalariedEmployeeTest, FlushesEachLine)
{
    const CoutCapture capture;
    SalariedEmployee employee;
    employee.setEmployeeID("337");
    employee.setName("Edda Quint");
    employee.setAnnualSalary(52000.0F);
    employee.printRecord();

    const std::vector<std::string> lines
        = {"\n", "EmployeeBase's Constructor\n", "Salaried Employee's Constructor\n", "\n",
            "*** SALARIED EMPLOYEE RECORD ***\n", "\n", "Employee ID: 337\n", "Name: Edda Quint\n",
            "Annual Salary: $52000\n", "Gross Pay: $2000\n"};
    EXPECT_EQ(capture.flushedChunks(), lines);
    std::string flushed;
    for (const std::string& chunk : capture.flushedChunks()) {
        flushed += chunk;
    }
    EXPECT_EQ(flushed, capture.text()) << "text was written after the last flush";
}

} // namespace
