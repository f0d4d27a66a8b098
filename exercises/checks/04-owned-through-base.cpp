// Owns employees of three kinds through std::unique_ptr<EmployeeBase> and
// lets them go through the base. Run under AddressSanitizer: a delete
// through a base whose destructor is not virtual is undefined behaviour
// (destroying only the base part is one thing it may do), which may pass
// unnoticed without it.
#include "check.h"
#include "employee.h"
#include "hourly.h"

#include <memory>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <string>
#include <type_traits>
#include <vector>

namespace {

const char* const reason = "an employee deleted through a pointer to EmployeeBase was not "
                           "destroyed whole";
const char* const where = "~EmployeeBase() in employee.h: which destructor does a delete "
                          "through the base run, and how does it find the derived one?";
const char* const expected = "the derived class's destructor runs first, then the base's";

// Both can be written from the sanitizer's report as well as from main.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
int destroyedWitnesses = 0;
bool reported = false;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

int report(const std::vector<std::string>& actual)
{
    if (reported) {
        return 1;
    }
    reported = true;
    return check::notYet(reason, check::show(expected), check::show(actual), where);
}

// Called when AddressSanitizer has found the fault and ends the program.
void onSanitizerReport()
{
    report({"AddressSanitizer stopped the program as the vector deleted its employees",
        "(its report is above: new-delete-type-mismatch, or a leak, is the clue)"});
}

// A part of the check's own kind of employee that notes its destruction.
struct Witness {
    Witness() = default;
    ~Witness()
    {
        ++destroyedWitnesses;
    }
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;
    Witness(Witness&&) = delete;
    Witness& operator=(Witness&&) = delete;
};

// The check's own kind of employee, larger than the base and owning memory,
// so that destroying only its base part shows.
class WitnessedEmployee final : public EmployeeBase {
public:
    float calculateGrossPay() override
    {
        return grossPay;
    }
    void printRecord() override { }

private:
    Witness witness;
    std::string note = std::string(64, '*');
};

// Owns one employee of each kind through a pointer to Base and lets the
// vector delete them. A template, so that where Base cannot be deleted
// through its pointer the vector is never compiled, and the check can say
// so in plain words rather than through errors from inside unique_ptr.
// Returns false then.
template <typename Base> bool deleteThroughBase()
{
    if constexpr (!std::is_destructible_v<Base>) {
        return false;
    } else {
        std::vector<std::unique_ptr<Base>> staff;
        {
            const check::CapturedOutput quiet; // the constructors' lines
            staff.push_back(std::make_unique<SalariedEmployee>());
            staff.push_back(std::make_unique<HourlyEmployee>());
            staff.push_back(std::make_unique<WitnessedEmployee>());
        }
        staff.clear(); // each one deleted through a pointer to EmployeeBase
        return true;
    }
}

} // namespace

int main()
{
    __sanitizer_set_death_callback(onSanitizerReport);
    if (!deleteThroughBase<EmployeeBase>()) {
        return check::notYet("~EmployeeBase() is not public, so a std::unique_ptr<EmployeeBase> "
                             "cannot delete an employee",
            check::show("a destructor that anyone holding the pointer may call"),
            check::show("one that only EmployeeBase and the classes derived from it may call"),
            "~EmployeeBase() in employee.h: in which section of the class is it declared?");
    }
    if (destroyedWitnesses != 1) {
        return report({"the derived part of an employee was destroyed "
            + std::to_string(destroyedWitnesses) + " times: its destructor did not run"});
    }
    if (!std::has_virtual_destructor_v<EmployeeBase>) {
        return report({"~EmployeeBase() is not virtual"});
    }
    // Now, not at exit, so that a leak is never found after "Passed".
    if (__lsan_do_recoverable_leak_check() != 0) {
        return report({"LeakSanitizer found memory that was never freed (its report is above)"});
    }
    return check::passed("every employee was destroyed whole through its base pointer.");
}
