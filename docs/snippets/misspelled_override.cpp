// Does not compile: a misspelled override, without `override`, leaves the
// class abstract, and g++ refuses it only where an object is made.
#include "employee.h"

namespace {

class HourlyEmployee final : public EmployeeBase {
public:
    float calculateGrosPay()
    {
        return grossPay;
    }
    void printRecord() override { }
};

} // namespace

int main()
{
    HourlyEmployee employee;
}
