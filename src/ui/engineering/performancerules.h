#ifndef PERFORMANCERULES_H
#define PERFORMANCERULES_H

#include <QString>

// How the photometer performance pages show and judge their numbers.
namespace PerformanceRules {

// Fixed with four decimals; "ERR" for a shot without an absorbance.
QString absorbanceText(double a);
// A stray light result (first minus second delta-A) at or below 2.3, as
// shown, fails.
bool strayLightFails(double result);
// A relative deviation (a fraction) as shown: percent, four decimals.
QString deviationText(double d);
// Whether a shown deviation stays below 5 %.
bool deviationWithin(const QString &shown);
// The standard's absorbance against twice the water-corrected delta-A.
double accuracyResult(double standard, double deltaA, double water);

} // namespace PerformanceRules

#endif // PERFORMANCERULES_H
