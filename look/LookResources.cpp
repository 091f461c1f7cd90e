#include "look/LookResources.h"

const LookResources& LookResources::get()
{
    static const LookResources instance;
    return instance;
}
