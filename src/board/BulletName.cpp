/*
 * Builds a vocabulary entry whose first reference belongs to the caller.
 */
#include "board/BulletName.h"

BulletName* BulletName::create(const std::string& name, int color)
{
    auto* entry = new BulletName();
    entry->setName(name);
    entry->setColor(color);
    return entry;
}
