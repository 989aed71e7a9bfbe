#!/usr/bin/env python3
"""Writes a service's gSOAP interface header from the type catalogue, runs
soapcpp2 on it and lays the output out under fixed file names.

The catalogue format is described in soap/catalog/FORMAT.md."""

import argparse
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

SCALARS = {
    # catalogue name: (C++ member type, is text)
    'string': ('char *', True),
    'QName': ('_QName ', True),
    'int': ('int ', False),
    'long': ('LONG64 ', False),
    'double': ('double ', False),
    'float': ('float ', False),
    'boolean': ('bool ', False),
    'short': ('short ', False),
    'byte': ('char ', False),
    'unsignedInt': ('unsigned int ', False),
    'unsignedByte': ('unsigned char ', False),
    'dateTime': ('time_t ', False),
    'base64Binary': ('xsd__base64Binary ', False),
    'anyType': ('xsd__anyType ', False),
}

CXX_KEYWORDS = set('''alignas alignof and and_eq asm auto bitand bitor bool break
case catch char char16_t char32_t class compl const constexpr const_cast
continue decltype default delete do double dynamic_cast else enum explicit
export extern false float for friend goto if inline int long mutable namespace
new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef
typeid typename union unsigned using virtual void volatile wchar_t while xor
xor_eq soap'''.split())

DEFAULT_URI = 'http://{package}.{domain}/xsd'


class CatalogError(Exception):
    pass


class Field:
    def __init__(self, name, kind, is_list, required, where):
        self.name = name          # wire (element) name
        self.kind = kind          # scalar name or type name
        self.is_list = is_list
        self.required = required  # value member instead of pointer
        self.where = where

    def copy(self):
        return Field(self.name, self.kind, self.is_list, self.required, self.where)


class TypeDef:
    def __init__(self, name, package, base, variant, origin, where):
        self.name = name
        self.package = package
        self.base = base
        self.variant = variant or 'default'
        self.origin = origin      # variant this one is derived from, or None
        self.fields = []
        self.edits = []           # (op, field, after) for derived variants
        self.where = where


class Op:
    def __init__(self, name, where):
        self.name = name
        self.ins = []
        self.outs = []
        self.noinput = False
        self.oneway = False       # no response: the answer is an empty HTTP reply
        self.action = None
        self.where = where


class Service:
    def __init__(self, name, where):
        self.name = name
        self.cxx = name
        self.soap = '1.1'
        self.action = 'urn'
        self.element_prefix = 'ns1'
        self.form = 'qualified'   # element form of the fields
        self.root = 'anyType'     # base of value classes without a base: anyType or none
        self.messages = 'elements'  # request/response classes: elements (_ns1__op) or types (ns1__op)
        self.bindings = []        # (prefix, name, uri template or None)
        self.endpoint = None      # path of the default endpoint on the service host
        self.prefixes = []        # (prefix, package or None, uri template or None)
        self.variants = {}
        self.includes = []
        self.ops = []
        self.where = where


def tokens(line):
    line = line.split('#', 1)[0]
    return line.split()


def parse_field(tok, where):
    if len(tok) < 2:
        raise CatalogError('%s: a field needs a name and a type' % where)
    name, kind = tok[0], tok[1]
    is_list = kind.endswith('[]')
    if is_list:
        kind = kind[:-2]
    required = kind.endswith('!')
    if required:
        kind = kind[:-1]
        if kind not in SCALARS or SCALARS[kind][1] or kind in ('base64Binary', 'anyType'):
            raise CatalogError('%s: only numbers, flags and dates can be required' % where)
    if len(tok) > 2:
        raise CatalogError('%s: unexpected text after field type' % where)
    return Field(name, kind, is_list, required, where)


class Catalog:
    def __init__(self):
        self.packages = {}        # package -> uri template
        self.types = {}           # (name, variant) -> TypeDef
        self.services = {}

    def load(self, path):
        with open(path, encoding='utf-8') as f:
            lines = f.readlines()
        block = None
        for no, raw in enumerate(lines, 1):
            where = '%s:%d' % (path, no)
            tok = tokens(raw)
            if not tok:
                continue
            head = tok[0]
            if block is None:
                if head == 'package':
                    self._package(tok, where)
                elif head == 'type':
                    block = self._type(tok, where)
                elif head == 'service':
                    if len(tok) != 2:
                        raise CatalogError('%s: service <Name>' % where)
                    block = Service(tok[1], where)
                    if tok[1] in self.services:
                        raise CatalogError('%s: service %s defined twice' % (where, tok[1]))
                    self.services[tok[1]] = block
                else:
                    raise CatalogError('%s: unknown statement "%s"' % (where, head))
            elif isinstance(block, TypeDef):
                if head == 'end':
                    block = None
                elif block.origin is not None:
                    if head == '-' and len(tok) == 2:
                        block.edits.append(('-', tok[1], None, where))
                    elif head == '+':
                        after = None
                        rest = tok[1:]
                        if len(rest) == 4 and rest[2] == 'after':
                            after = rest[3]
                            rest = rest[:2]
                        block.edits.append(('+', parse_field(rest, where), after, where))
                    else:
                        raise CatalogError('%s: a derived variant takes "- field" or "+ field type [after field]"' % where)
                else:
                    block.fields.append(parse_field(tok, where))
            elif isinstance(block, Op):
                if head == 'end':
                    block = self._current_service
                elif head == 'in':
                    block.ins.append(parse_field(tok[1:], where))
                elif head == 'out':
                    block.outs.append(parse_field(tok[1:], where))
                elif head == 'noinput':
                    block.noinput = True
                elif head == 'oneway':
                    block.oneway = True
                elif head == 'action':
                    block.action = tok[1] if len(tok) > 1 else ''
                else:
                    raise CatalogError('%s: unknown operation statement "%s"' % (where, head))
            else:
                svc = block
                self._current_service = svc
                if head == 'end':
                    block = None
                elif head == 'cxx':
                    svc.cxx = tok[1]
                elif head == 'soap':
                    if tok[1] not in ('1.1', '1.2'):
                        raise CatalogError('%s: soap 1.1 or soap 1.2' % where)
                    svc.soap = tok[1]
                elif head == 'action':
                    if tok[1] not in ('urn', 'none'):
                        raise CatalogError('%s: action urn or action none' % where)
                    svc.action = tok[1]
                elif head == 'elements':
                    svc.element_prefix = tok[1]
                elif head == 'form':
                    if len(tok) != 2 or tok[1] not in ('qualified', 'unqualified'):
                        raise CatalogError('%s: form qualified or form unqualified' % where)
                    svc.form = tok[1]
                elif head == 'root':
                    if len(tok) != 2 or tok[1] not in ('anyType', 'none'):
                        raise CatalogError('%s: root anyType or root none' % where)
                    svc.root = tok[1]
                elif head == 'messages':
                    if len(tok) != 2 or tok[1] not in ('elements', 'types'):
                        raise CatalogError('%s: messages elements or messages types' % where)
                    svc.messages = tok[1]
                elif head == 'binding':
                    uri = None
                    if len(tok) == 5 and tok[3] == 'uri':
                        uri = tok[4]
                    elif len(tok) != 3:
                        raise CatalogError('%s: binding <prefix> <Name> [uri <template>]' % where)
                    svc.bindings.append((tok[1], tok[2], uri))
                elif head == 'endpoint':
                    if len(tok) != 2 or not tok[1].startswith('/'):
                        raise CatalogError('%s: endpoint </path/on/the/service/host>' % where)
                    svc.endpoint = tok[1]
                elif head == 'prefix':
                    if len(tok) == 4 and tok[2] == 'uri':
                        svc.prefixes.append((tok[1], None, tok[3]))
                    elif len(tok) == 3:
                        svc.prefixes.append((tok[1], tok[2], None))
                    else:
                        raise CatalogError('%s: prefix <prefix> <package> | prefix <prefix> uri <template>' % where)
                elif head == 'variant':
                    svc.variants[tok[1]] = tok[2]
                elif head == 'include':
                    svc.includes.extend(tok[1:])
                elif head == 'op':
                    op = Op(tok[1], where)
                    svc.ops.append(op)
                    block = op
                else:
                    raise CatalogError('%s: unknown service statement "%s"' % (where, head))
        if block is not None:
            raise CatalogError('%s: block not closed with "end"' % path)
        for svc in self.services.values():
            for op in svc.ops:
                if op.oneway and op.outs:
                    raise CatalogError('%s: a one-way operation has no "out" lines' % op.where)

    def _package(self, tok, where):
        if len(tok) == 2:
            uri = DEFAULT_URI
        elif len(tok) == 4 and tok[2] == 'uri':
            uri = tok[3]
        else:
            raise CatalogError('%s: package <name> [uri <template>]' % where)
        if tok[1] in self.packages:
            raise CatalogError('%s: package %s declared twice' % (where, tok[1]))
        self.packages[tok[1]] = uri

    def _type(self, tok, where):
        # type Name @package [: Base] [variant V [from W]]
        name = tok[1]
        package = base = variant = origin = None
        i = 2
        while i < len(tok):
            t = tok[i]
            if t.startswith('@'):
                package = t[1:]
            elif t == ':':
                i += 1
                base = tok[i]
            elif t == 'variant':
                i += 1
                variant = tok[i]
            elif t == 'from':
                i += 1
                origin = tok[i]
            else:
                raise CatalogError('%s: unexpected "%s" in type line' % (where, t))
            i += 1
        td = TypeDef(name, package, base, variant, origin, where)
        if origin is None and package is None:
            raise CatalogError('%s: type %s needs @package' % (where, name))
        key = (name, td.variant)
        if key in self.types:
            raise CatalogError('%s: type %s (variant %s) already defined at %s'
                               % (where, name, td.variant, self.types[key].where))
        self.types[key] = td
        return td

    def resolve(self, name, variant, seen=()):
        key = (name, variant)
        if key not in self.types:
            raise CatalogError('type %s (variant %s) is not in the catalogue' % (name, variant))
        td = self.types[key]
        if td.origin is None:
            return td
        if key in seen:
            raise CatalogError('%s: variant loop' % td.where)
        src = self.resolve(name, td.origin, seen + (key,))
        out = TypeDef(name, td.package or src.package, td.base or src.base, variant, None, td.where)
        out.fields = [f.copy() for f in src.fields]
        for op, arg, after, where in td.edits:
            if op == '-':
                names = [f.name for f in out.fields]
                if arg not in names:
                    raise CatalogError('%s: %s has no field %s' % (where, name, arg))
                out.fields.pop(names.index(arg))
            else:
                if arg.name in [f.name for f in out.fields]:
                    raise CatalogError('%s: %s already has field %s' % (where, name, arg.name))
                if after is None:
                    out.fields.append(arg)
                else:
                    names = [f.name for f in out.fields]
                    if after not in names:
                        raise CatalogError('%s: %s has no field %s' % (where, name, after))
                    out.fields.insert(names.index(after) + 1, arg)
        return out


def member_name(wire):
    out = []
    for ch in wire:
        if ch.isalnum() or ch == '_':
            out.append(ch)
        else:
            out.append('_x%04x' % ord(ch))
    name = ''.join(out)
    if name.endswith('_'):
        name = name[:-1] + '_x005f'
    if name in CXX_KEYWORDS:
        name += '_'
    return name


class Generator:
    def __init__(self, cat, svc, domain):
        self.cat = cat
        self.svc = svc
        self.domain = domain
        self.pkg_prefix = {}
        self.prefix_uri = []
        for prefix, package, uri in svc.prefixes:
            if package is not None:
                if package not in cat.packages:
                    raise CatalogError('%s: package %s is not declared' % (svc.where, package))
                if package in self.pkg_prefix:
                    raise CatalogError('%s: package %s has two prefixes' % (svc.where, package))
                self.pkg_prefix[package] = prefix
                uri = cat.packages[package].replace('{package}', package)
            self.prefix_uri.append((prefix, uri))
        prefixes = [p for p, _ in self.prefix_uri]
        if svc.element_prefix not in prefixes:
            raise CatalogError('%s: the element prefix %s has no namespace' % (svc.where, svc.element_prefix))
        if not svc.bindings:
            raise CatalogError('%s: a service needs at least one binding' % svc.where)
        self.types = {}           # name -> resolved TypeDef
        self.order = []

    def cname(self, tname):
        td = self.types[tname]
        return '%s__%s' % (self.pkg_prefix[td.package], tname)

    def need(self, tname, where):
        if tname in self.types:
            return
        variant = self.svc.variants.get(tname, 'default')
        try:
            td = self.cat.resolve(tname, variant)
        except CatalogError as e:
            raise CatalogError('%s: %s' % (where, e))
        if td.package not in self.pkg_prefix:
            raise CatalogError('%s: type %s lives in package %s, which service %s gives no prefix'
                               % (where, tname, td.package, self.svc.name))
        self.types[tname] = td
        if td.base:
            self.need(td.base, td.where)
        for f in td.fields:
            if f.kind not in SCALARS:
                self.need(f.kind, f.where)
        self.order.append(tname)

    def collect(self):
        for t in self.svc.includes:
            if t == '*':
                # every catalogue type whose package this service maps
                for (name, variant), td in sorted(self.cat.types.items()):
                    if variant == 'default' and td.package in self.pkg_prefix:
                        self.need(name, self.svc.where)
                continue
            self.need(t, self.svc.where)
        for op in self.svc.ops:
            for f in op.ins + op.outs:
                if f.kind not in SCALARS:
                    self.need(f.kind, f.where)
        # bases before derived classes
        ordered, done = [], set()

        def put(n):
            if n in done:
                return
            b = self.types[n].base
            if b:
                put(b)
            done.add(n)
            ordered.append(n)
        for n in self.order:
            put(n)
        self.order = ordered

    def member(self, f, owner_prefix):
        m = member_name(f.name)
        if f.kind in SCALARS:
            ctype = SCALARS[f.kind][0]
            text = SCALARS[f.kind][1]
        else:
            ctype = self.cname(f.kind) + ' '
            text = False
        if f.is_list:
            if text or f.kind not in SCALARS or f.kind in ('base64Binary', 'anyType'):
                return ['int __size%s;' % m, '%s**%s;' % (ctype, m) if not text else 'char **%s;' % m]
            return ['int __size%s;' % m, '%s*%s;' % (ctype, m)]
        if text:
            return ['%s%s;' % (ctype, m)]
        if f.required:
            return ['%s%s 1;' % (ctype, m)]
        return ['%s*%s;' % (ctype, m)]

    def header(self, describe=False):
        # describe: the form the service descriptions are written from. An
        # operation without request data gets an empty request element
        # there, so a description names a request an outside caller can
        # send; the platform and the client speak the empty body as well.
        svc = self.svc
        noinput = (lambda op: False) if describe else (lambda op: op.noinput)
        L = []
        L.append('// Interface header written by soapgen.py for service %s; do not edit.' % svc.name)
        for prefix, name, uri in svc.bindings:
            buri = self.expand(uri) if uri else self.uri_of(svc.element_prefix)
            L.append('//gsoap %s service name: %s' % (prefix, name))
            L.append('//gsoap %s service type: %sPortType' % (prefix, svc.name))
            L.append('//gsoap %s service namespace: %s' % (prefix, buri))
            L.append('//gsoap %s service transport: http://schemas.xmlsoap.org/soap/http' % prefix)
            L.append('//gsoap %s service style: document' % prefix)
            L.append('//gsoap %s service encoding: literal' % prefix)
            L.append('//gsoap %s service protocol: %s' % (prefix, 'SOAP1.2' if svc.soap == '1.2' else 'SOAP1.1'))
            for op in svc.ops:
                L.append('//gsoap %s service method-action: %s "%s"' % (prefix, op.name, self.action_of(op)))
        for prefix, _ in self.prefix_uri:
            L.append('//gsoap %s schema namespace: %s' % (prefix, self.uri_of(prefix)))
            L.append('//gsoap %s schema elementForm: %s' % (prefix, svc.form))
            L.append('//gsoap %s schema attributeForm: unqualified' % prefix)
        L.append('')
        L.append('class xsd__anyType;')
        for n in self.order:
            L.append('class %s;' % self.cname(n))
        L.append('')
        L.append(PRELUDE)
        for n in self.order:
            td = self.types[n]
            base = self.cname(td.base) if td.base else ('xsd__anyType' if svc.root == 'anyType' else None)
            prefix = self.pkg_prefix[td.package]
            L.append('/// %s:%s (package %s, variant %s)' % (prefix, n, td.package, td.variant))
            L.append('class %s%s {' % (self.cname(n), ' : public ' + base if base else ''))
            L.append('public:')
            for f in td.fields:
                for m in self.member(f, prefix):
                    L.append('    ' + m)
            if not base:
                L.append('    struct soap *soap;')
            L.append('};')
            L.append('')
        ep = svc.element_prefix
        mp = self.message_prefix()
        for op in svc.ops:
            if not noinput(op):
                L.append('class %s%s__%s {' % (mp, ep, op.name))
                L.append('public:')
                for f in op.ins:
                    for m in self.member(f, ep):
                        L.append('    ' + m)
                L.append('    struct soap *soap;')
                L.append('};')
            if op.oneway:
                L.append('')
                continue
            L.append('class %s%s__%sResponse {' % (mp, ep, op.name))
            L.append('public:')
            for f in op.outs:
                for m in self.member(f, ep):
                    L.append('    ' + m)
            L.append('    struct soap *soap;')
            L.append('};')
            L.append('')
        for prefix, name, uri in svc.bindings:
            for op in svc.ops:
                # A parameter named like its type gets a trailing underscore,
                # which soapcpp2 drops from the element name.
                pu = '_' if mp == '' else ''
                if op.oneway and noinput(op):
                    L.append('int __%s__%s(void);' % (prefix, op.name))
                elif op.oneway:
                    L.append('int __%s__%s(%s%s__%s *%s__%s%s, void);'
                             % (prefix, op.name, mp, ep, op.name, ep, op.name, pu))
                elif noinput(op):
                    L.append('int __%s__%s(%s%s__%sResponse &%s__%sResponse%s);'
                             % (prefix, op.name, mp, ep, op.name, ep, op.name, pu))
                else:
                    L.append('int __%s__%s(%s%s__%s *%s__%s%s, %s%s__%sResponse &%s__%sResponse%s);'
                             % (prefix, op.name, mp, ep, op.name, ep, op.name, pu, mp, ep, op.name, ep, op.name, pu))
        L.append('')
        return '\n'.join(L)

    def message_prefix(self):
        # Element classes are named _<prefix>__<op>; schema types <prefix>__<op>.
        return '' if self.svc.messages == 'types' else '_'

    def uri_of(self, prefix):
        for p, uri in self.prefix_uri:
            if p == prefix:
                return self.expand(uri)
        raise CatalogError('no prefix %s' % prefix)

    def expand(self, uri):
        return uri.replace('{domain}', self.domain)

    def namespaces_source(self):
        svc = self.svc
        rows = []
        for prefix, uri in self.prefix_uri:
            rows.append('        {"%s", "%s"},' % (prefix, uri))
        for prefix, name, uri in svc.bindings:
            if uri:
                rows.append('        {"%s", "%s"},' % (prefix, uri))
        return NS_SOURCE % {
            'cxx': svc.cxx, 'name': svc.name, 'rows': '\n'.join(rows),
            'version': 2 if svc.soap == '1.2' else 1,
            'path': '"%s"' % svc.endpoint if svc.endpoint else 'nullptr',
        }


    def server_defaults(self):
        # Weak operation bodies: a server program defines the operations it
        # answers; the rest answer with a fault instead of failing to link.
        svc, ep, mp = self.svc, self.svc.element_prefix, self.message_prefix()
        L = ['', 'namespace %s {' % svc.cxx]
        for prefix, name, uri in svc.bindings:
            for op in svc.ops:
                if op.oneway:
                    arg = '' if op.noinput else '%s%s__%s *' % (mp, ep, op.name)
                    L.append('__attribute__((weak)) int %sService::%s(%s)' % (name, op.name, arg))
                    L.append('{ return soap_receiverfault("Operation %s is not implemented", NULL); }' % op.name)
                    continue
                args = '%s%s__%sResponse &' % (mp, ep, op.name)
                if not op.noinput:
                    args = '%s%s__%s *, ' % (mp, ep, op.name) + args
                L.append('__attribute__((weak)) int %sService::%s(%s)' % (name, op.name, args))
                L.append('{ return soap_receiverfault("Operation %s is not implemented", NULL); }' % op.name)
        L.append('}')
        return '\n'.join(L) + '\n'


    def action_of(self, op):
        if op.action is not None:
            return op.action
        return 'urn:' + op.name if self.svc.action == 'urn' else ''

    def server_routing(self):
        # A dispatch that answers every request: the stock one hands any
        # unknown body element (and every empty body) to the last operation
        # without a request element. Operations without a request element
        # are told apart by their SOAP action.
        svc, ep = self.svc, self.svc.element_prefix
        noinput = [op for op in svc.ops if op.noinput]
        L = ['', 'namespace %s {' % svc.cxx]
        for prefix, name, uri in svc.bindings:
            L.append('int routeRequest(%sService *soap)' % name)
            L.append('{')
            L.append('    (void)soap_peek_element(soap);')
            L.append('    if (*soap->tag) {')
            for op in svc.ops:
                if not op.noinput:
                    L.append('        if (!soap_match_tag(soap, soap->tag, "%s:%s"))' % (ep, op.name))
                    L.append('            return serve___%s__%s(soap);' % (prefix, op.name))
            for op in noinput:
                L.append('        if (!soap_match_tag(soap, soap->tag, "%s:%s"))' % (ep, op.name))
                L.append('            return soap_ignore_element(soap) ? soap->error : serve___%s__%s(soap);'
                         % (prefix, op.name))
            L.append('        return soap->error = SOAP_NO_METHOD;')
            L.append('    }')
            if noinput:
                L.append('    const char *action = soap->action ? soap->action : "";')
                for op in noinput:
                    L.append('    if (!strcmp(action, "%s"))' % self.action_of(op))
                    L.append('        return serve___%s__%s(soap);' % (prefix, op.name))
                if len(noinput) == 1:
                    L.append('    if (!*action)')
                    L.append('        return serve___%s__%s(soap);' % (prefix, noinput[0].name))
            L.append('    return soap->error = SOAP_NO_METHOD;')
            L.append('}')
            L.append('const char *const *operationNames(const %sService *)' % name)
            L.append('{')
            L.append('    static const char *const names[] = {%s};'
                     % ', '.join(['"%s"' % op.name for op in svc.ops] + ['NULL']))
            L.append('    return names;')
            L.append('}')
        L.append('}')
        return '\n'.join(L) + '\n'

    def server_routing_header(self):
        L = ['', 'namespace %s {' % self.svc.cxx]
        for prefix, name, uri in self.svc.bindings:
            L.append('/// Dispatch for servers that must answer every request: the operation')
            L.append('/// whose element the body holds, or for an empty body the one without a')
            L.append('/// request element that the SOAP action names; SOAP_NO_METHOD otherwise.')
            L.append('int routeRequest(%sService *soap);' % name)
            L.append('/// The names of the binding\'s operations, ending with a null.')
            L.append('const char *const *operationNames(const %sService *);' % name)
        L.append('}')
        return '\n'.join(L) + '\n'

    def reflect_header(self):
        """Test support: fill every member of a class with distinct values
        and compare two objects member by member."""
        ns = self.svc.cxx
        L = ['// Written by soapgen.py for tests; do not edit.', '#pragma once',
             '#include "%sH.h"' % ns, '#include <cstring>', '#include <string>', '',
             'namespace %s {' % ns, 'namespace reflect {', '', REFLECT_BASE]
        classes = [self.cname(n) for n in self.order]
        for c in classes:
            L.append('inline void fill(struct soap *soap, %s *o, int seed, int depth);' % c)
            L.append('inline bool same(const %s *a, const %s *b, const std::string &at, std::string &why);' % (c, c))
        L.append('')
        for n in self.order:
            td = self.types[n]
            c = self.cname(n)
            F = ['inline void fill(struct soap *soap, %s *o, int seed, int depth)' % c, '{',
                 '    (void)soap; (void)o; (void)seed; (void)depth; int k = 0; (void)k;']
            E = ['inline bool same(const %s *a, const %s *b, const std::string &at, std::string &why)' % (c, c), '{',
                 '    if (!a || !b) { if (a != b) why = at + ": one side is NULL"; return a == b; }']
            if td.base:
                bc = self.cname(td.base)
                F.append('    fill(soap, static_cast<%s *>(o), seed, depth);' % bc)
                F.append('    k = 100;')
                E.append('    if (!same(static_cast<const %s *>(a), static_cast<const %s *>(b), at, why)) return false;'
                         % (bc, bc))
            for f in td.fields:
                m = member_name(f.name)
                F.append('    ++k;')
                if f.kind in SCALARS:
                    ctype = SCALARS[f.kind][0].strip()
                    text = SCALARS[f.kind][1]
                    if f.is_list:
                        if text:
                            F.append('    if (depth > 0) { o->__size%s = 2; o->%s = (char **)soap_malloc(soap, 2 * sizeof(char *)); '
                                     'for (int i = 0; i < 2; ++i) o->%s[i] = textValue(soap, "%s", seed + i); }' % (m, m, m, f.name))
                            E.append('    if (!equalTextList(a->%s, a->__size%s, b->%s, b->__size%s, at + ".%s", why)) return false;'
                                     % (m, m, m, m, f.name))
                        elif f.kind in ('base64Binary', 'anyType'):
                            F.append('    if (depth > 0) { o->__size%s = 2; o->%s = (%s **)soap_malloc(soap, 2 * sizeof(%s *)); '
                                     'for (int i = 0; i < 2; ++i) o->%s[i] = make_%s(soap, seed + i); }'
                                     % (m, m, ctype, ctype, m, f.kind))
                            E.append('    if (!equalPtrList(a->%s, a->__size%s, b->%s, b->__size%s, at + ".%s", why)) return false;'
                                     % (m, m, m, m, f.name))
                        else:
                            F.append('    if (depth > 0) { o->__size%s = 2; o->%s = (%s *)soap_malloc(soap, 2 * sizeof(%s)); '
                                     'for (int i = 0; i < 2; ++i) o->%s[i] = v_%s(seed * 7 + k + i); }'
                                     % (m, m, ctype, ctype, m, f.kind))
                            E.append('    if (!equalValueList(a->%s, a->__size%s, b->%s, b->__size%s, at + ".%s", why)) return false;'
                                     % (m, m, m, m, f.name))
                    elif text:
                        F.append('    o->%s = textValue(soap, "%s", seed);' % (m, f.name))
                        E.append('    if (!equalText(a->%s, b->%s, at + ".%s", why)) return false;' % (m, m, f.name))
                    elif f.kind in ('base64Binary', 'anyType'):
                        F.append('    o->%s = make_%s(soap, seed + k);' % (m, f.kind))
                        E.append('    if (!sameOne(a->%s, b->%s, at + ".%s", why)) return false;' % (m, m, f.name))
                    elif f.required:
                        F.append('    o->%s = v_%s(seed * 7 + k);' % (m, f.kind))
                        E.append('    if (!(a->%s == b->%s)) { why = at + ".%s differs"; return false; }' % (m, m, f.name))
                    else:
                        F.append('    o->%s = (%s *)soap_malloc(soap, sizeof(%s)); *o->%s = v_%s(seed * 7 + k);'
                                 % (m, ctype, ctype, m, f.kind))
                        E.append('    if (!equalValue(a->%s, b->%s, at + ".%s", why)) return false;' % (m, m, f.name))
                else:
                    tc = self.cname(f.kind)
                    if f.is_list:
                        F.append('    if (depth > 0) { o->__size%s = 2; o->%s = (%s **)soap_malloc(soap, 2 * sizeof(%s *)); '
                                 'for (int i = 0; i < 2; ++i) { o->%s[i] = soap_new_%s(soap); fill(soap, o->%s[i], seed + 10 * (i + 1), depth - 1); } }'
                                 % (m, m, tc, tc, m, tc, m))
                        E.append('    if (a->__size%s != b->__size%s) { why = at + ".%s: counts differ"; return false; }'
                                 % (m, m, f.name))
                        E.append('    for (int i = 0; i < a->__size%s; ++i) if (!same(a->%s[i], b->%s[i], at + ".%s[" + std::to_string(i) + "]", why)) return false;'
                                 % (m, m, m, f.name))
                    else:
                        F.append('    if (depth > 0) { o->%s = soap_new_%s(soap); fill(soap, o->%s, seed + 1, depth - 1); }'
                                 % (m, tc, m))
                        E.append('    if (!same(a->%s, b->%s, at + ".%s", why)) return false;' % (m, m, f.name))
            F.append('}')
            E.append('    return true;')
            E.append('}')
            L.extend(F)
            L.extend(E)
            L.append('')
        L.append('/// Calls visit.template operator()<Class>("Class") for every value class.')
        L.append('template <class V> void forEachClass(V &&visit)')
        L.append('{')
        for c in classes:
            L.append('    visit.template operator()<%s>("%s");' % (c, c))
        L.append('}')
        L.append('')
        L.append('} // namespace reflect')
        L.append('} // namespace %s' % ns)
        return '\n'.join(L) + '\n'


REFLECT_BASE = r'''inline int v_int(int n) { return n; }
inline LONG64 v_long(int n) { return 4000000000LL + n; }
inline double v_double(int n) { return n + 0.25; }
inline float v_float(int n) { return static_cast<float>(n) + 0.5f; }
inline bool v_boolean(int n) { return n % 2 == 0; }
inline short v_short(int n) { return static_cast<short>(n); }
inline char v_byte(int n) { return static_cast<char>(n % 100); }
inline unsigned int v_unsignedInt(int n) { return static_cast<unsigned int>(n) + 3000000000u; }
inline unsigned char v_unsignedByte(int n) { return static_cast<unsigned char>(n % 250); }
inline time_t v_dateTime(int n) { return static_cast<time_t>(1700000000) + n * 61; }

// Texts carry markup characters and non-ASCII letters, so escaping and
// UTF-8 handling are part of every comparison.
inline char *textValue(struct soap *soap, const char *field, int seed)
{
    std::string s = std::string(field) + "-" + std::to_string(seed) + " <&> \"q\" \'a\' \xE7\xAE\x80\xE5\x8E\x86";
    return soap_strdup(soap, s.c_str());
}

inline xsd__base64Binary *make_base64Binary(struct soap *soap, int seed)
{
    xsd__base64Binary *b = soap_new_xsd__base64Binary(soap);
    b->__size = 6;
    b->__ptr = static_cast<unsigned char *>(soap_malloc(soap, 6));
    const unsigned char bytes[6] = {0, 0xff, static_cast<unsigned char>(seed), '<', '&', 0x80};
    std::memcpy(b->__ptr, bytes, 6);
    return b;
}

inline xsd__anyType *make_anyType(struct soap *soap, int seed)
{
    if (seed % 2) {
        xsd__int *i = soap_new_xsd__int(soap);
        i->__item = seed;
        return i;
    }
    xsd__string *s = soap_new_xsd__string(soap);
    s->__item = textValue(soap, "any", seed);
    return s;
}

inline bool equalText(const char *a, const char *b, const std::string &at, std::string &why)
{
    if (!a || !b) {
        if (a != b)
            why = at + ": one text is NULL";
        return a == b;
    }
    if (std::strcmp(a, b)) {
        why = at + ": \"" + a + "\" != \"" + b + "\"";
        return false;
    }
    return true;
}

template <class T> inline bool equalValue(const T *a, const T *b, const std::string &at, std::string &why)
{
    if (!a || !b) {
        if (a != b)
            why = at + ": one value is NULL";
        return a == b;
    }
    if (!(*a == *b)) {
        why = at + ": values differ";
        return false;
    }
    return true;
}

inline bool sameOne(const xsd__base64Binary *a, const xsd__base64Binary *b, const std::string &at, std::string &why)
{
    if (!a || !b) {
        if (a != b)
            why = at + ": one side is NULL";
        return a == b;
    }
    if (a->__size != b->__size || (a->__size > 0 && std::memcmp(a->__ptr, b->__ptr, size_t(a->__size)))) {
        why = at + ": bytes differ";
        return false;
    }
    return true;
}

inline bool sameOne(const xsd__anyType *a, const xsd__anyType *b, const std::string &at, std::string &why)
{
    if (!a || !b) {
        if (a != b)
            why = at + ": one side is NULL";
        return a == b;
    }
    if (a->soap_type() != b->soap_type()) {
        why = at + ": run-time classes differ";
        return false;
    }
    if (auto x = dynamic_cast<const xsd__int *>(a))
        return x->__item == static_cast<const xsd__int *>(b)->__item || (why = at + ": int differs", false);
    if (auto x = dynamic_cast<const xsd__string *>(a))
        return equalText(x->__item, static_cast<const xsd__string *>(b)->__item, at, why);
    return true;
}

inline bool equalTextList(char **a, int na, char **b, int nb, const std::string &at, std::string &why)
{
    if (na != nb) {
        why = at + ": counts differ";
        return false;
    }
    for (int i = 0; i < na; ++i)
        if (!equalText(a[i], b[i], at + "[" + std::to_string(i) + "]", why))
            return false;
    return true;
}

template <class T> inline bool equalPtrList(T **a, int na, T **b, int nb, const std::string &at, std::string &why)
{
    if (na != nb) {
        why = at + ": counts differ";
        return false;
    }
    for (int i = 0; i < na; ++i)
        if (!sameOne(a[i], b[i], at + "[" + std::to_string(i) + "]", why))
            return false;
    return true;
}

template <class T> inline bool equalValueList(T *a, int na, T *b, int nb, const std::string &at, std::string &why)
{
    if (na != nb) {
        why = at + ": counts differ";
        return false;
    }
    for (int i = 0; i < na; ++i)
        if (!(a[i] == b[i])) {
            why = at + "[" + std::to_string(i) + "]: values differ";
            return false;
        }
    return true;
}
'''


PRELUDE = '''/// Root of every value object of this service.
class xsd__anyType {
public:
    _XML __item;
    struct soap *soap;
};

/// base64 content.
class xsd__base64Binary {
public:
    unsigned char *__ptr;
    int __size;
    char *id;
    char *type;
    char *options;
    struct soap *soap;
};

class xsd__base64Binary_ : public xsd__anyType { public: xsd__base64Binary __item; };
class xsd__boolean : public xsd__anyType { public: bool __item; };
class xsd__dateTime : public xsd__anyType { public: time_t __item; };
class xsd__double : public xsd__anyType { public: double __item; };
class xsd__int : public xsd__anyType { public: int __item; };
class xsd__long : public xsd__anyType { public: LONG64 __item; };
class xsd__short : public xsd__anyType { public: short __item; };
class xsd__string : public xsd__anyType { public: char *__item; };
'''

NS_SOURCE = '''// Written by soapgen.py; do not edit.
#include "%(cxx)sNamespaces.h"

namespace %(cxx)s {

const qk::soap::ServiceDescription &serviceDescription()
{
    static const qk::soap::NamespaceTemplate rows[] = {
%(rows)s
    };
    static const qk::soap::ServiceDescription description = {
        "%(name)s", %(version)d, rows, sizeof rows / sizeof rows[0], %(path)s
    };
    return description;
}

} // namespace %(cxx)s
'''

NS_HEADER = '''// Written by soapgen.py; do not edit.
#pragma once
#include "soap/common/Binding.h"

namespace %(cxx)s {
/// Namespace templates and SOAP version of this service, for
/// qk::soap::prepareBinding.
const qk::soap::ServiceDescription &serviceDescription();
}
'''

STAMP = re.compile(r'\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} GMT')


# The generated readers try an element against every member of the class in
# declaration order, each try a runtime call that compares the tags; with a
# hundred members and a few present that is most of the reading time. Each
# reader gets an index of its members' element names: the element is looked
# up once, and a member whose name differs is passed over without the call.
# A member tried that way could not have matched, so what is read, skipped
# or refused stays the same; members without a plain name keep being tried.
# A list, once read, is copied out of its blocks item by item, and for each
# item the runtime walks its whole table of element ids to move pointers
# into the list; when the answer has brought no id, reference and
# attachment there is nothing to move, and the walk is left out.
MEMBER_LOOKUP = r"""
/* Index of the next element's local name in names (sorted, count of them),
   -2 when none has it; -1 when there is no next element (soap->error says
   why). Added by soapgen.py. */
#ifndef QK_PEEKED_MEMBER
#define QK_PEEKED_MEMBER
static inline int qk_peeked_member(struct soap *soap, const char *const *names, int count)
{
	if (soap_peek_element(soap))
		return -1;
	soap->error = SOAP_TAG_MISMATCH;
	const char *local = strchr(soap->tag, ':');
	local = local ? local + 1 : soap->tag;
	int lo = 0, hi = count - 1;
	while (lo <= hi)
	{	const int mid = (lo + hi) / 2;
		const int c = strcmp(names[mid], local);
		if (c == 0)
			return mid;
		if (c < 0)
			lo = mid + 1;
		else
			hi = mid - 1;
	}
	return -2;
}

/* Whether a list copied out of its blocks may hold pointers the runtime
   has to move: only when the answer brought ids, references or attachments. */
static inline int qk_pointers_to_move(struct soap *soap)
{
	if (soap->xlist)
		return 1;
	for (int i = 0; i < SOAP_IDHASH; i++)
		if (soap->iht[i])
			return 1;
	return 0;
}
#endif
"""

LIST_COPY = re.compile(r'soap_save_block\(soap, (soap_blist_\w+), NULL, 1\)')

READER = re.compile(r'^SOAP_FMAC3 [^\n]* SOAP_FMAC4 soap_in_\w+\(struct soap \*soap, const char \*tag, '
                    r'[^\n]*\)\n\{\n.*?^\}\n', re.M | re.S)
LOOP_START = '\t\tfor (;;)\n\t\t{\tsoap->error = SOAP_TAG_MISMATCH;\n'
LOOP_END = '\t\t\tif (soap->error == SOAP_TAG_MISMATCH)\n\t\t\t\tsoap->error = soap_ignore_element(soap);\n'
MEMBER_TRY = re.compile(
    r'^\t\t\tif \((soap_flag_\w+ && (?:\(soap->error == SOAP_TAG_MISMATCH \|\| soap->error == SOAP_NO_TAG\)'
    r'|soap->error == SOAP_TAG_MISMATCH)\)\n\t\t\t\{\tif \(soap_in_\w+\(soap, "([^"]*)", )'
    r'|^\t\t\tif \((soap->error == SOAP_TAG_MISMATCH && !soap_element_begin_in\(soap, "([^"]*)", 1, NULL\)\))',
    re.M)


def plain_name(tag):
    """The local part of a member's tag when a name comparison decides
    whether the member can match; None for wildcards and special tags."""
    if not tag or tag.startswith('-'):
        return None
    local = tag.split(':', 1)[1] if ':' in tag else tag
    if not local or not re.match(r'^[A-Za-z_][A-Za-z0-9_.\-]*$', local):
        return None
    return local


def index_reader(fn):
    """One generated reader with its member tries guarded by the index, and
    a jump to the first try of the element's name."""
    start = fn.find(LOOP_START)
    if start < 0 or fn.count(LOOP_START) != 1:
        return fn
    body_from = start + len(LOOP_START)
    end = fn.find(LOOP_END, body_from)
    if end < 0:
        return fn
    loop = fn[body_from:end]
    tries = [(m.start(), plain_name(m.group(2) if m.group(1) else m.group(4))) for m in MEMBER_TRY.finditer(loop)]
    names = sorted({name for _, name in tries} - {None})
    if not names:
        return fn
    index = {n: i for i, n in enumerate(names)}
    # A try the index does not guard may take any element, so no jump may
    # pass over one.
    guarded = {at for at, name in tries if name is not None}
    heads = [m.start() for m in re.finditer(r'^\t\t\tif \(', loop, re.M)]
    open_from = min([at for at in heads if at not in guarded], default=len(loop))
    first = {}
    for at, name in tries:
        if name is not None and at < open_from:
            first.setdefault(index[name], at)
    first_at = {at: i for i, at in first.items()}

    def guard(m):
        cond, tag = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
        name = plain_name(tag)
        if name is None:
            return m.group(0)
        out = m.group(0).replace('if (' + cond, 'if (qk_member == %d && %s' % (index[name], cond), 1)
        if m.start() in first_at:
            out = '\t\tqk_try%d:\n' % first_at[m.start()] + out
        return out
    table = ('\t\tstatic const char *const qk_members[] = { %s };\n'
             % ', '.join('"%s"' % n for n in names))
    lookup = '\t\t\tconst int qk_member = qk_peeked_member(soap, qk_members, %d);\n' % len(names)
    if first:
        lookup += ('\t\t\tswitch (qk_member)\n\t\t\t{\n'
                   + ''.join('\t\t\tcase %d: goto qk_try%d;\n' % (i, i) for i in sorted(first))
                   + '\t\t\tdefault: break;\n\t\t\t}\n')
    return (fn[:start] + table + LOOP_START + lookup + MEMBER_TRY.sub(guard, loop) + fn[end:])


def index_readers(source, header_name):
    """Every class reader of a generated serializer file, indexed."""
    out = READER.sub(lambda m: index_reader(m.group(0)), source)
    out = LIST_COPY.sub(r'soap_save_block(soap, \1, NULL, qk_pointers_to_move(soap))', out)
    if out == source:
        return source
    include = '#include "%s"\n' % header_name
    return out.replace(include, include + MEMBER_LOOKUP, 1)


# A value object's writer names its own type in xsi:type whatever type its
# caller asks for, so a peer that picks a class by the attribute reads a
# nested object as what it is; stock output writes the caller's type there
# (the empty one for every member). Classes without a base keep the
# caller's type.
OWN_TYPE = re.compile(r'(soap_element_begin_out\(soap, tag, soap_embedded_id\(soap, id, a, SOAP_TYPE_\w+\)), '
                      r'type \? type : ("[^"]+")\)')


def own_type_names(source):
    return OWN_TYPE.sub(r'\1, \2)', source)


# An incoming one-way message whose Body holds another operation's element
# is no such method; stock output clears the mismatch and answers success
# with an empty wrapper.
RECV_MISMATCH = ('\tif (soap->error == SOAP_TAG_MISMATCH && soap->level == 2)\n'
                 '\t\tsoap->error = SOAP_OK;\n')
RECV_NO_METHOD = ('\tif (soap->error == SOAP_TAG_MISMATCH && soap->level == 2)\n'
                  '\t\tsoap->error = SOAP_NO_METHOD;\n')


def proxy_source(source, header_name, receiving=()):
    """A proxy (header or source) whose one-way messages read the reply
    through the binding's reader, so that a fault sent back stays readable,
    and whose receive forms of the one-way operations named in `receiving`
    (those with a request element) tell another operation's message apart."""
    out = source
    for op in receiving:
        start = out.find('::recv_%s(struct __' % op)
        end = out.find('\n}\n', start)
        if start < 0 or end < 0:
            continue
        body = out[start:end].replace(RECV_MISMATCH, RECV_NO_METHOD)
        out = out[:start] + body + out[end:]
    out = out.replace('soap_recv_empty_response(this)', 'qk::soap::recvEmptyResponse(this)')
    if out != source:
        include = '#include "%s"\n' % header_name
        out = out.replace(include, include + '#include "soap/common/Binding.h"\n', 1)
    return out


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode('utf-8')
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)


def run_soapcpp2(soapcpp2, header, outdir, svc, side, describe=False):
    os.makedirs(outdir, exist_ok=True)
    args = [soapcpp2, '-i', side, '-x', '-L', '-q' + svc.cxx, '-d' + outdir]
    if not describe:
        args.append('-w')
    if svc.soap == '1.2':
        args.append('-2')
    else:
        args.append('-1')
    if side == '-C':
        args.append('-f10')
    args.append(header)
    res = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    text = res.stdout.decode('utf-8', 'replace')
    if res.returncode != 0 or '**ERROR' in text:
        sys.stderr.write(text)
        raise CatalogError('soapcpp2 failed on %s' % header)
    warnings = [l for l in text.splitlines() if 'WARNING' in l]
    return warnings


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--catalog', action='append', required=True,
                    help='folder searched recursively for *.cat and *.svc files')
    ap.add_argument('--service', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--soapcpp2', default='soapcpp2')
    ap.add_argument('--parts', type=int, default=2)
    ap.add_argument('--domain', default='example.com')
    ap.add_argument('--header-only', action='store_true')
    a = ap.parse_args()

    cat = Catalog()
    files = []
    for root in a.catalog:
        files += glob.glob(os.path.join(root, '**', '*.cat'), recursive=True)
        files += glob.glob(os.path.join(root, '**', '*.svc'), recursive=True)
    try:
        for f in sorted(set(files)):
            cat.load(f)
        if a.service not in cat.services:
            raise CatalogError('service %s is not in the catalogue' % a.service)
        svc = cat.services[a.service]
        gen = Generator(cat, svc, a.domain)
        gen.collect()
        header = gen.header()
    except CatalogError as e:
        sys.stderr.write('soapgen: error: %s\n' % e)
        return 1

    os.makedirs(a.out, exist_ok=True)
    ns = svc.cxx
    write_if_changed(os.path.join(a.out, ns + '.gsoap.h'), header)
    write_if_changed(os.path.join(a.out, ns + 'Namespaces.h'), NS_HEADER % {'cxx': ns})
    write_if_changed(os.path.join(a.out, ns + 'Namespaces.cpp'), gen.namespaces_source())
    write_if_changed(os.path.join(a.out, ns + 'Reflect.h'), gen.reflect_header())
    if a.header_only:
        return 0

    with tempfile.TemporaryDirectory() as tmp:
        hdr = os.path.join(tmp, ns + '.gsoap.h')
        with open(hdr, 'w', encoding='utf-8') as f:
            f.write(header)
        try:
            warnings = run_soapcpp2(a.soapcpp2, hdr, os.path.join(tmp, 'c'), svc, '-C')
            run_soapcpp2(a.soapcpp2, hdr, os.path.join(tmp, 's'), svc, '-S')
            # The service descriptions (one WSDL per binding), from the form
            # that describes every request.
            described = os.path.join(tmp, 'd', ns + '.gsoap.h')
            os.makedirs(os.path.dirname(described), exist_ok=True)
            with open(described, 'w', encoding='utf-8') as f:
                f.write(gen.header(describe=True))
            run_soapcpp2(a.soapcpp2, described, os.path.join(tmp, 'd', 'out'), svc, '-S', describe=True)
        except CatalogError as e:
            sys.stderr.write('soapgen: error: %s\n' % e)
            return 1
        for wsdl in sorted(glob.glob(os.path.join(tmp, 'd', 'out', '*.wsdl'))):
            with open(wsdl, 'rb') as f:
                text = STAMP.sub('(stamp)', f.read().decode('utf-8', 'replace'))
            write_if_changed(os.path.join(a.out, os.path.basename(wsdl)), text)
        for w in warnings:
            sys.stderr.write('soapgen: soapcpp2 %s\n' % w)
        cdir, sdir = os.path.join(tmp, 'c'), os.path.join(tmp, 's')
        parts = sorted(glob.glob(os.path.join(cdir, ns + 'C_*.cpp')))
        if not parts:
            parts = [os.path.join(cdir, ns + 'C.cpp')]
        keep = []
        for p in parts + [os.path.join(cdir, ns + 'H.h'), os.path.join(cdir, ns + 'Stub.h')] \
                + glob.glob(os.path.join(cdir, '*Proxy.*')) + glob.glob(os.path.join(sdir, '*Service.*')):
            with open(p, 'rb') as f:
                data = f.read()
            text = STAMP.sub('(stamp)', data.decode('utf-8', 'replace'))
            name = os.path.basename(p)
            if p in parts:
                text = own_type_names(index_readers(text, ns + 'H.h'))
            elif name.endswith('Proxy.cpp'):
                text = proxy_source(text, name[:-len('.cpp')] + '.h',
                                    [op.name for op in svc.ops if op.oneway and not op.noinput])
            elif name.endswith('Proxy.h'):
                text = proxy_source(text, ns + 'H.h')
            data = text.encode('utf-8')
            write_if_changed(os.path.join(a.out, name), data)
            keep.append(name)
    # Fixed-name wrappers so the build knows its sources before generation.
    # Balance the wrappers by source size, so no one part carries most of
    # the compile time.
    n = max(1, a.parts)
    buckets = [[0, []] for _ in range(n)]
    written = [os.path.join(a.out, os.path.basename(p)) for p in parts]
    for p in sorted(written, key=lambda q: (-os.path.getsize(q), q)):
        lightest = min(buckets, key=lambda b: b[0])
        lightest[0] += os.path.getsize(p)
        lightest[1].append(os.path.basename(p))
    for i in range(n):
        sl = sorted(buckets[i][1])
        body = '// Written by soapgen.py; do not edit.\n' + ''.join('#include "%s"\n' % s for s in sl)
        write_if_changed(os.path.join(a.out, '%s_part%d.cpp' % (ns, i + 1)), body)
    proxies = sorted(k for k in keep if k.endswith('Proxy.cpp'))
    services = sorted(k for k in keep if k.endswith('Service.cpp'))
    write_if_changed(os.path.join(a.out, ns + '_client.cpp'),
                     '// Written by soapgen.py; do not edit.\n' + ''.join('#include "%s"\n' % s for s in proxies))
    write_if_changed(os.path.join(a.out, ns + '_server.cpp'),
                     '// Written by soapgen.py; do not edit.\n' + ''.join('#include "%s"\n' % s for s in services)
                     + gen.server_defaults() + gen.server_routing())
    # One umbrella header per side.
    write_if_changed(os.path.join(a.out, ns + 'Client.h'),
                     '// Written by soapgen.py; do not edit.\n#pragma once\n#include "%sNamespaces.h"\n' % ns
                     + ''.join('#include "%s"\n' % s.replace('.cpp', '.h') for s in proxies))
    write_if_changed(os.path.join(a.out, ns + 'Server.h'),
                     '// Written by soapgen.py; do not edit.\n#pragma once\n#include "%sNamespaces.h"\n' % ns
                     + ''.join('#include "%s"\n' % s.replace('.cpp', '.h') for s in services)
                     + gen.server_routing_header())
    return 0


if __name__ == '__main__':
    sys.exit(main())
