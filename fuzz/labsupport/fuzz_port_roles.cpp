// Model lookup, port roles and transport ports on arbitrary port names.
#include "labsupport/cs_internal.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isRow(const cs_model *model)
{
    for (const cs_model *row = cs_models; row->name; ++row) {
        if (row == model)
            return true;
    }
    return false;
}

// The same name as the library sees it: ASCII case flipped and every space doubled.
std::string disguise(const std::string &name)
{
    std::string out;
    for (char c : name) {
        if (c >= 'a' && c <= 'z')
            out += char(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            out += char(c - 'A' + 'a');
        else
            out += c;
        if (c == ' ')
            out += ' ';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    const int slot = int8_t(data[0]);
    const uint16_t vendor = uint16_t(data[1] | data[2] << 8);
    const uint16_t product = uint16_t(data[3] | data[4] << 8);
    const std::string name(reinterpret_cast<const char *>(data + 5), size - 5);
    const std::string other = disguise(name.c_str());

    const cs_model *model = cs_model_by_name(name.c_str());
    check(!model || isRow(model));
    check(cs_model_by_name(other.c_str()) == model);

    // The model found by the name and one picked by the input: roles belong only to the former.
    for (const cs_model *row : {model, &cs_models[data[0] % 17]}) {
        if (!row)
            continue;
        const int roles = cs_port_roles(row, name.c_str());
        check(roles >= 0 && roles <= (CS_ROLE_MIDI | CS_ROLE_INPUT | CS_ROLE_OUTPUT));
        check(roles == 0 || row == model);
        check(cs_port_roles(row, other.c_str()) == roles);
        // No protocol carries transport controls on a port of its own.
        check(cs_transport_port(row, name.c_str()) == 0);
        const int at = cs_port_roles_at(row, slot);
        check(slot >= 0 && slot <= 3 ? at == cs_protocol_of(row->protocol)->port_roles[slot]
                                     : at == 0);
    }
    check(cs_port_roles(nullptr, name.c_str()) == 0);
    check(cs_transport_port(nullptr, name.c_str()) == 0);

    const cs_model *byUsb = cs_model_by_usb(vendor, product);
    if (byUsb) {
        check(isRow(byUsb) && product != 0 && byUsb->usb_vendor == vendor);
        check(byUsb->usb_product == product || byUsb->usb_product_alt == product);
    } else {
        for (const cs_model *row = cs_models; row->name; ++row)
            check(product == 0 || row->usb_vendor != vendor
                  || (row->usb_product != product && row->usb_product_alt != product));
    }
    return 0;
}
