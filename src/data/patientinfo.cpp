/*
 * Empties a patient's fields, age back to -1; only clear() also empties the swatch type.
 */
#include "patientinfo.h"

void PatientInfo::clear()
{
    clear_except_disc_swatch();
    swatchType.clear();
}

void PatientInfo::clear_except_disc_swatch()
{
    name.clear();
    id.clear();
    sex.clear();
    age = -1;
    offices.clear();
    patientType.clear();
    identity.clear();
}
