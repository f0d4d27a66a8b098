// An employee paid by the hour.
#pragma once

#include "employee.h"

class HourlyEmployee final : public EmployeeBase {
public:
    // Announces itself once the base part has done the same.
    HourlyEmployee();
    // Wrong: virtual here, where no delete through the base looks for it.
    virtual ~HourlyEmployee() = default;
    HourlyEmployee(const HourlyEmployee&) = default;
    HourlyEmployee(HourlyEmployee&&) = default;
    HourlyEmployee& operator=(const HourlyEmployee&) = default;
    HourlyEmployee& operator=(HourlyEmployee&&) = default;

    void setHoursWorked(float hours);
    void setHourlyRate(float rate);

    // Gross pay for the hours worked at the hourly rate.
    float calculateGrossPay() override;
    // Writes the record; the last line's pay comes from calculateGrossPay.
    void printRecord() override;

private:
    float hoursWorked = 0.0F;
    float hourlyRate = 0.0F;
};
