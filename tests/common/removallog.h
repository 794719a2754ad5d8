#ifndef REMOVALLOG_H
#define REMOVALLOG_H

#include <QByteArray>

// Where a log says a leftover of that name was removed (the offset of its
// line); -1 when it does not. The name stands quoted, alone or as the last
// part of a path.
inline int removalLine(const QByteArray &log, const QByteArray &name)
{
    int at = 0;
    for (const QByteArray &line : log.split('\n')) {
        if (line.contains("removed")
            && (line.contains('"' + name + '"') || line.contains('/' + name + '"')
                || line.contains("&quot;" + name + "&quot;")))
            return at;
        at += line.size() + 1;
    }
    return -1;
}

#endif // REMOVALLOG_H
