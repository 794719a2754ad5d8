#ifndef PATIENTINFO_H
#define PATIENTINFO_H

// The patient of a check. Its fields come with the results work.
class PatientInfo
{
};

#endif // PATIENTINFO_H
