/*
 * labsupport core: the protocol object behind each model row.
 */
#include "labsupport/cs_internal.h"

const cs_protocol *cs_protocol_of(int protocol)
{
    /* clang-format off */
    static const cs_protocol *const protocols[] = {
        &cs_proto_minilab3,     &cs_proto_keylab,           &cs_proto_keylab_essential,
        &cs_proto_keylab_mk2,   &cs_proto_keylab_essential_mk3, &cs_proto_keylab_mk3,
    };
    /* clang-format on */
    if (protocol < 1 || protocol > (int)(sizeof protocols / sizeof protocols[0]))
        return NULL;
    return protocols[protocol - 1];
}

const cs_protocol *cs_model_protocol(const cs_model *model)
{
    return model ? cs_protocol_of(model->protocol) : NULL;
}
