/* The Arturia keyboards the library knows. */
#include "labsupport/labsupport.h"

/* The USB vendor id shared by every row. */
#define ARTURIA 0x1C75

/* The table ends at the row whose name is NULL. cs_model_by_usb returns the first row whose
   product or product_alt equals the id; product_alt 0 never matches because product 0 is refused.
   port_match is compared without spaces or case, and the longest match found in a port name wins.
   For example, "KeyLab 49 mk3 MIDI" contains both "keylab49" and "keylab49mk3", and picks the mk3
   row. */
const cs_model cs_models[] = {
    /* name, protocol, vendor, product, product_alt, port_match,
       pads, knobs, faders, display_lines, display_columns, colour_pads, value_screen */
    {"MiniLab 3", CS_PROTO_MINILAB3, ARTURIA, 0x020B, 0x220B, "Minilab3", 16, 8, 4, 2, 30, 1, 1},
    {"KeyLab 25", CS_PROTO_KEYLAB, ARTURIA, 0x0205, 0, "KeyLab 25", 0, 10, 9, 2, 16, 0, 0},
    {"KeyLab 49", CS_PROTO_KEYLAB, ARTURIA, 0x0245, 0, "KeyLab 49", 16, 10, 9, 2, 16, 0, 0},
    {"KeyLab 61", CS_PROTO_KEYLAB, ARTURIA, 0x0285, 0, "KeyLab 61", 16, 10, 9, 2, 16, 0, 0},
    {"KeyLab 88", CS_PROTO_KEYLAB, ARTURIA, 0x02CD, 0, "KeyLab 88", 16, 10, 9, 2, 16, 0, 0},
    {"KeyLab Essential 49", CS_PROTO_KEYLAB_ESSENTIAL, ARTURIA, 0x024A, 0x224A,
     "Arturia KeyLab Essential 49", 8, 9, 9, 2, 16, 1, 0},
    {"KeyLab Essential 61", CS_PROTO_KEYLAB_ESSENTIAL, ARTURIA, 0x028A, 0x228A,
     "Arturia KeyLab Essential 61", 8, 9, 9, 2, 16, 1, 0},
    {"KeyLab Essential 88", CS_PROTO_KEYLAB_ESSENTIAL, ARTURIA, 0x02CA, 0x22CA,
     "Arturia KeyLab Essential 88", 8, 9, 9, 2, 16, 1, 0},
    {"KeyLab mkII 49", CS_PROTO_KEYLAB_MK2, ARTURIA, 0x024B, 0, "KeyLab mkII 49", 16, 9, 9, 2, 16,
     1, 0},
    {"KeyLab mkII 61", CS_PROTO_KEYLAB_MK2, ARTURIA, 0x028B, 0, "KeyLab mkII 61", 16, 9, 9, 2, 16,
     1, 0},
    {"KeyLab mkII 88", CS_PROTO_KEYLAB_MK2, ARTURIA, 0x02CB, 0, "KeyLab mkII 88", 16, 9, 9, 2, 16,
     1, 0},
    {"KeyLab Essential 49 mk3", CS_PROTO_KEYLAB_ESSENTIAL_MK3, ARTURIA, 0x024C, 0,
     "KL Essential 49 mk3", 16, 9, 9, 2, 18, 1, 1},
    {"KeyLab Essential 61 mk3", CS_PROTO_KEYLAB_ESSENTIAL_MK3, ARTURIA, 0x028C, 0,
     "KL Essential 61 mk3", 16, 9, 9, 2, 18, 1, 1},
    {"KeyLab Essential 88 mk3", CS_PROTO_KEYLAB_ESSENTIAL_MK3, ARTURIA, 0x02CC, 0,
     "KL Essential 88 mk3", 16, 9, 9, 2, 18, 1, 1},
    {"KeyLab 49 mk3", CS_PROTO_KEYLAB_MK3, ARTURIA, 0x024E, 0, "KeyLab 49 mk3", 12, 9, 9, 2, 18, 1,
     1},
    {"KeyLab 61 mk3", CS_PROTO_KEYLAB_MK3, ARTURIA, 0x028E, 0, "KeyLab 61 mk3", 12, 9, 9, 2, 18, 1,
     1},
    {"KeyLab 88 mk3", CS_PROTO_KEYLAB_MK3, ARTURIA, 0x02CE, 0, "KeyLab 88 mk3", 12, 9, 9, 2, 18, 1,
     1},
    {NULL, 0, 0, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0},
};
