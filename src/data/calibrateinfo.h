#ifndef CALIBRATEINFO_H
#define CALIBRATEINFO_H

// The calibration data store. Only the calibration point record is here yet.
class CalibrateInfo
{
public:
    // One calibration point of a test.
    struct calibrateParameter
    {
        double target = 0.0; // target concentration of the calibrator
        double response = 0.0; // the test's reported absorbance
    };
};

#endif // CALIBRATEINFO_H
