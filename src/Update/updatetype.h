#ifndef UPDATETYPE_H
#define UPDATETYPE_H

#include <QMetaType>

// The kind of an update package; 0 where a stored kind means none.
enum updateType { Update_None = 0, Update_Soft = 1, Update_H747 = 2, Update_FPGA = 3 };
Q_DECLARE_METATYPE(updateType)

#endif // UPDATETYPE_H
