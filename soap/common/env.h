// Envelope module: the SOAP header and fault structures shared by every
// service binding. soapcpp2 -penv adds the stock fault structures and the
// header/fault serializers; the header writer is replaced by Envelope.cpp.
struct SOAP_ENV__Header
{
};
