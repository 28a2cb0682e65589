/*
 * Port names: which model a listed port belongs to and which roles it has.
 */
#include "labsupport/cs_internal.h"

#include <string.h>

/* Normalised names keep at most 127 characters, so matching sees only the first 127 non-space
   characters of a name. */
enum { NAME_LIMIT = 127 };

/* Port names are compared without spaces and ASCII case; long names are cut. */
typedef struct {
    /* The bytes are not NUL-terminated; length gives the size. */
    char bytes[NAME_LIMIT];
    size_t length;
} normal_name;

static void normalise(const char *name, normal_name *out)
{
    out->length = 0;
    if (!name)
        return;
    /* Spaces are dropped and only ASCII A to Z are folded; every other byte is kept. For example,
       "Minilab3 MIDI" becomes "minilab3midi". */
    for (; *name && out->length < NAME_LIMIT; ++name) {
        char c = *name;
        if (c == ' ')
            continue;
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
        out->bytes[out->length++] = c;
    }
}

/* Position of the first occurrence of needle in haystack, or -1. */
static long find_in(const normal_name *haystack, const normal_name *needle)
{
    /* Callers never pass an empty needle, because find skips rows whose normalised match is empty. */
    if (needle->length > haystack->length)
        return -1;
    for (size_t at = 0; at + needle->length <= haystack->length; ++at) {
        if (haystack->bytes[at] == needle->bytes[0]
            && memcmp(haystack->bytes + at, needle->bytes, needle->length) == 0)
            return (long)at;
    }
    return -1;
}

/* The row with the longest port_match found in the name; *end gets where that match ends. */
static const cs_model *find(const normal_name *name, size_t *end)
{
    const cs_model *best = NULL;
    size_t best_length = 0;
    *end = 0;
    /* Rows are scanned in table order, and a row replaces the best only with a strictly longer
       match, so the earlier row wins a tie. For "keylab49mk3midi", "keylab49" matches first, then
       "keylab49mk3" (length 11) takes over and *end becomes 11, leaving "midi". */
    for (const cs_model *row = cs_models; row->name; ++row) {
        normal_name match;
        normalise(row->port_match, &match);
        if (match.length == 0 || match.length <= best_length)
            continue;
        long at = find_in(name, &match);
        if (at < 0)
            continue;
        best = row;
        best_length = match.length;
        *end = (size_t)at + match.length;
    }
    return best;
}

/* First role slot with an alternative equal to rest, or -1. */
static int slot_of(const cs_protocol *protocol, const char *rest, size_t rest_length)
{
    /* Alternatives are compared exactly with the normalised remainder, so they must be lowercase
       and without spaces. Slots are tried from 0, so a remainder listed in two slots resolves to
       the lower one. For example, "midi2" matches the second alternative of "daw|midi2" in slot 1. */
    for (int slot = 0; slot < 4; ++slot) {
        const char *alternative = protocol->port_names[slot];
        if (!alternative)
            continue;
        while (1) {
            const char *bar = strchr(alternative, '|');
            size_t length = bar ? (size_t)(bar - alternative) : strlen(alternative);
            if (length == rest_length && memcmp(alternative, rest, length) == 0)
                return slot;
            if (!bar)
                break;
            alternative = bar + 1;
        }
    }
    return -1;
}

/* Normalised remainder of a port name after the model's match; 0 when the name is another model's. */
static int port_rest(const cs_model *model, const char *name, normal_name *normal, size_t *rest)
{
    /* The name must belong to this model and no other: a name whose longest match is another row
       gives 0. */
    normalise(name, normal);
    return model && find(normal, rest) == model;
}

/* Returns the row whose port_match is the longest found in the normalised name, or NULL. */
const cs_model *cs_model_by_name(const char *name)
{
    normal_name normal;
    size_t end;
    normalise(name, &normal);
    return find(&normal, &end);
}

const cs_model *cs_model_by_usb(uint16_t vendor, uint16_t product)
{
    /* Product 0 is refused up front, so the 0 stored as an absent product_alt never matches. */
    if (product == 0)
        return NULL;
    for (const cs_model *row = cs_models; row->name; ++row) {
        if (row->usb_vendor == vendor
            && (row->usb_product == product || row->usb_product_alt == product))
            return row;
    }
    return NULL;
}

int cs_port_roles(const cs_model *model, const char *name)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    normal_name normal;
    size_t rest;
    if (!protocol || !port_rest(model, name, &normal, &rest))
        return 0;
    /* A name that ends exactly at the model's match takes the roles of slot 0. */
    if (rest == normal.length)
        return protocol->port_roles[0];
    int slot = slot_of(protocol, normal.bytes + rest, normal.length - rest);
    /* An unknown remainder gives 0 roles. */
    return slot < 0 ? 0 : protocol->port_roles[slot];
}

int cs_port_roles_at(const cs_model *model, int slot)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    /* Slots outside 0 to 3 give 0. */
    if (!protocol || slot < 0 || slot > 3)
        return 0;
    return protocol->port_roles[slot];
}

int cs_transport_port(const cs_model *model, const char *name)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    normal_name normal;
    size_t rest;
    /* A name with no remainder is never a transport port. */
    if (!protocol || !port_rest(model, name, &normal, &rest) || rest == normal.length)
        return 0;
    int slot = slot_of(protocol, normal.bytes + rest, normal.length - rest);
    /* Bit slot of transport_ports decides. For example, transport_ports 0x4 with slot 2 gives 1. */
    return slot < 0 ? 0 : (int)((protocol->transport_ports >> slot) & 1u);
}

const char *cs_mode_hint(const cs_model *model)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    /* Protocols without a hint give NULL. */
    return protocol ? protocol->mode_hint : NULL;
}

int cs_other_mode(const cs_model *model, int status, int number, int value)
{
    const cs_protocol *protocol = cs_model_protocol(model);
    /* Protocols without an other_mode check never report another mode. */
    if (!protocol || !protocol->other_mode)
        return 0;
    return protocol->other_mode(status, number, value);
}
