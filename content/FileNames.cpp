#include "content/FileNames.h"

namespace LessonFiles {

const char *taskSheet(int mode, int operation)
{
    static const char *const sheets[3][4] = {
        {"o.txt", "p.txt", "q.txt", "r.txt"},
        {"s.txt", "t.txt", "u.txt", "v.txt"},
        {"aa.txt", "ab.txt", "ac.txt", "ad.txt"},
    };
    if (mode < 1 || mode > 3 || operation < 0 || operation > 3)
        return nullptr;
    return sheets[mode - 1][operation];
}

} // namespace LessonFiles
